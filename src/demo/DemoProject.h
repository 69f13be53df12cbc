#pragma once

#include <QString>

#include <memory>

class Cls_Client;
class Cls_Room;
class Cls_SimProject;
class Cls_User;
class TAppMetaData;

// The showcase project: a demo client with one project of two buildings, several storeys
// and rooms of every kind of mounting, each equipped with supply and exhaust products of
// the demo catalogue, sized, positioned without misplacement and with its eight simulation
// settings. Everything is built through the model's own operations, so the same project
// can be built by the command line, tests, benchmarks and the report.
class TDemoProject
{
public:
    static const QString ClientName;
    static const QString ClientAddress;
    static const QString ProjectName;
    static const QString ProjectReference;

    // Reads NordClima's demo catalogue into "Products" and installs it for a user of type
    // UserType. The schema must be set up; TVentoramaDB::ReleaseCatalogue frees it.
    static void InstallDemoCatalogue(TAppMetaData& MetaData, int UserType = 2);
    // Builds the demo project's tree in "SimulationProject", which gets a binary file
    // engine and loses what it held. Needs the installed catalogue. The root belongs to the
    // caller; the records stay in the database.
    static std::unique_ptr<Cls_SimProject> BuildSimProject();
    // Equips Room with the demo catalogue's supply product ProductId as the product and
    // positioning screens do: sized for the room's supply airflow in Quantity units, Rows
    // rows (duct rows for a duct mounting), placed for Mounting, with the simulation settings
    // of its planes. Throws std::logic_error when the product cannot be sized or placed so.
    static void EquipSupply(Cls_Room& Room, int ProductId, int Mounting, int Quantity, int Rows);
    // A new client of TheUser (added to its list) with the demo project, whose file is the
    // tree of BuildSimProject. Needs the installed catalogue and an engine on "ActiveUser".
    static Cls_Client* BuildDemoClient(Cls_User& TheUser);
    // Writes an export file of the demo client, building it all in a schema of its own:
    // the caller must not have set one up.
    static void WriteDemoExport(const QString& FileName);
};
